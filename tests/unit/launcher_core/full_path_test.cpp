/*
 * Checks which spellings of a path count as full, meaning that they name the same place whatever
 * the current folder or drive is.
 */
#include "full_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only the start decides: ".." or a trailing dot further on changes nothing. "C:game.ipa" fails
// because, without a separator after the colon, it depends on that drive's current folder.
TEST(IsFullPath, OnlyADriveRootOrTwoLeadingSeparators) {
  struct Case {
    const wchar_t* path;
    bool full;
  } cases[] = {
      {L"C:\\Games\\game.ipa", true},
      {L"C:/Games/game.ipa", true},
      {L"C:\\", true},
      {L"C:\\Games\\..\\game.ipa", true},
      {L"C:\\Games\\game.ipa.", true},
      {L"\\\\server\\share\\game.ipa", true},
      {L"//server/share/game.ipa", true},
      {L"\\\\?\\C:\\game.ipa", true},
      {L"\\\\.\\C:\\game.ipa", true},
      {L"game.ipa", false},
      {L"ipas\\game.ipa", false},
      {L"..\\game.ipa", false},
      {L".\\game.ipa", false},
      {L"ipas/game.ipa", false},
      {L"\\Games\\game.ipa", false},
      {L"/Games/game.ipa", false},
      {L"C:game.ipa", false},
      {L"C:..\\game.ipa", false},
      {L"C:", false},
      {L"C", false},
      {L"\\", false},
      {L"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFullPath(c.path), c.full) << std::wstring(c.path);
}

}  // namespace
