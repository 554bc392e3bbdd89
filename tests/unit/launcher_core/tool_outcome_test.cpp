/*
 * Checks which closing rows a tool run adds to the log. A nonzero exit code gives the tool's
 * stopped row whatever the product's state; zero gives its ready rows, but only if the product is
 * there, and otherwise nothing.
 */
#include "tool_outcome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr ToolKind kWindows = ToolKind::PrepareWindows;
constexpr ToolKind kAndroid = ToolKind::MakeAndroid;

TEST(ClosingLogRows, StoppedReadyOrNothing) {
  const std::vector<TextId> androidReady = {TextId::AndroidReady1, TextId::AndroidReady2, TextId::AndroidReady3,
                                            TextId::AndroidReady4, TextId::AndroidReady5};
  struct Case {
    ToolKind kind;
    uint32_t exitCode;
    bool productReady;
    std::vector<TextId> rows;
  } cases[] = {
      {kWindows, 0, true, {TextId::WindowsReady}},
      {kWindows, 0, false, {}},
      {kWindows, 1, false, {TextId::WindowsStopped}},
      {kWindows, 1, true, {TextId::WindowsStopped}},  // a stop is a stop, whatever is on disk
      {kWindows, 0xC000013A, false, {TextId::WindowsStopped}},
      {kAndroid, 0, true, androidReady},
      {kAndroid, 0, false, {}},
      {kAndroid, 1, false, {TextId::AndroidStopped}},
      {kAndroid, 2, true, {TextId::AndroidStopped}},
      {kAndroid, 0xFFFFFFFF, true, {TextId::AndroidStopped}},
  };
  for (const Case& c : cases) {
    ClosingRows rows = ClosingLogRows(c.kind, c.exitCode, c.productReady);
    // Only the first count entries are valid, so the comparison covers the number of rows and
    // their order as well as their ids.
    std::vector<TextId> got(rows.rows, rows.rows + rows.count);
    EXPECT_EQ(got, c.rows) << static_cast<int>(c.kind) << " " << c.exitCode << " " << c.productReady;
  }
}

}  // namespace
