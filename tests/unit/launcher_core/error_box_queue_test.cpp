/*
 * Drives ErrorBoxQueue without real message boxes. Offer tells whether a new error's box may open
 * at once, and NextAfterClose hands out the next waiting message when a box is closed. The tests
 * record the order of opening and check when the queue counts a box as open.
 */
#include "error_box_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays error lines and box closes: e<N> an error line "N" arrives, c the open box is
// closed. Returns the boxes in the order they were opened.
std::vector<std::wstring> Play(const std::vector<std::string>& steps) {
  ErrorBoxQueue queue;
  std::vector<std::wstring> opened;
  for (const std::string& step : steps) {
    if (step[0] == 'e') {
      // Drops the leading letter and widens the rest character by character, which is enough for
      // the ASCII digits used here.
      std::wstring message(step.begin() + 1, step.end());
      if (queue.Offer(message)) opened.push_back(message);
    } else {
      // A false result means that nothing was waiting, so no box is recorded for this close.
      std::wstring next;
      if (queue.NextAfterClose(&next)) opened.push_back(next);
    }
  }
  return opened;
}

// Three may wait behind the open box: of e1 to e6, 1 opens, 2 to 4 wait, 5 and 6 are lost. Closing
// 1 opens 2 and frees one place, so a later e5 is kept but e6 is not.
TEST(ErrorBoxQueue, OneBoxAtATimeAndOnlyAFewWait) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    std::vector<std::wstring> opened;
  } cases[] = {
      {"one error", {"e1", "c"}, {L"1"}},
      {"each closed before the next", {"e1", "c", "e2", "c", "e3", "c"}, {L"1", L"2", L"3"}},
      {"the second waits for the first", {"e1", "e2"}, {L"1"}},
      {"then opens", {"e1", "e2", "c"}, {L"1", L"2"}},
      {"three wait, the rest are dropped",
       {"e1", "e2", "e3", "e4", "e5", "e6", "c", "c", "c", "c", "c"},
       {L"1", L"2", L"3", L"4"}},
      {"room again once one has opened",
       {"e1", "e2", "e3", "e4", "c", "e5", "e6", "c", "c", "c", "c"},
       {L"1", L"2", L"3", L"4", L"5"}},
      {"a close with nothing open", {"c", "e1"}, {L"1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.steps), c.opened) << c.what;
}

TEST(ErrorBoxQueue, BoxOpenUntilTheLastWaitingOneIsClosed) {
  ErrorBoxQueue queue;
  EXPECT_FALSE(queue.BoxOpen());
  ASSERT_TRUE(queue.Offer(L"a"));
  EXPECT_FALSE(queue.Offer(L"b"));
  EXPECT_TRUE(queue.BoxOpen());
  std::wstring next;
  // Closing "a" opens "b" in the same call, so BoxOpen stays true in between.
  ASSERT_TRUE(queue.NextAfterClose(&next));
  EXPECT_EQ(next, L"b");
  EXPECT_TRUE(queue.BoxOpen());
  EXPECT_FALSE(queue.NextAfterClose(&next));
  EXPECT_FALSE(queue.BoxOpen());
}

}  // namespace
