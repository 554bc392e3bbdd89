#include "texts.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "stage_table.h"

namespace {

TEST(Text, EveryIdHasBothLanguages) {
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
    TextId id = static_cast<TextId>(i);
    EXPECT_GT(std::wcslen(Text(id, false)), 0u) << i;
    EXPECT_GT(std::wcslen(Text(id, true)), 0u) << i;
  }
  EXPECT_STREQ(Text(TextId::Count, false), L"");
}

TEST(Text, ChosenByLanguage) {
  struct Case {
    TextId id;
    const wchar_t* english;
    const wchar_t* chinese;
  } cases[] = {
      {TextId::WindowTitle, L"Brindlewick Launcher", L"Brindlewick 啟動器"},
      {TextId::Title, L"Brindlewick Recompiled", L"Brindlewick Recompiled"},
      {TextId::Done, L"Done", L"完成"},
      {TextId::PreparingFailedCaption, L"Preparing failed", L"準備失敗"},
      {TextId::MessageCaption, L"Brindlewick", L"Brindlewick"},
      {TextId::PythonNotStarted, L"Python could not be started (python\\python.exe is missing).",
       L"無法啟動 Python（缺少 python\\python.exe）。"},
      {TextId::WindowsReady, L"The game data is ready.", L"遊戲資料準備好了。"},
      {TextId::LauncherFolderTooLong,
       L"The path of the launcher's folder is too long. Move the folder to a shorter path and start the launcher "
       L"again.",
       L"啟動器資料夾的路徑太長。請把資料夾移到較短的路徑，再重新開啟啟動器。"},
      {TextId::AndroidReady5, L"Keep android\\signing-key.json: later APKs need it to install over this one.",
       L"請保留 android\\signing-key.json：之後做的 APK 要靠它才能直接覆蓋安裝。"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(Text(c.id, false), c.english);
    EXPECT_STREQ(Text(c.id, true), c.chinese);
  }
}

TEST(Text, FileFilterIsFourStringsAndAnEmptyOne) {
  const wchar_t* filter = Text(TextId::IpaFileFilter, true);
  const wchar_t* expected[] = {L"IPA (*.ipa)", L"*.ipa", L"*.*", L"*.*", L""};
  for (const wchar_t* part : expected) {
    EXPECT_STREQ(filter, part);
    filter += std::wcslen(filter) + 1;
  }
}

TEST(StageTable, WholeKeyCaseSensitiveLookup) {
  EXPECT_STREQ(StageLabel(L"check", false), L"Checking the IPA");
  EXPECT_STREQ(StageLabel(L"asset bundles", true), L"轉換著色器與貼圖（最久的一步）");
  EXPECT_STREQ(StageLabel(L"icon", true), L"設定圖示");
  for (const wchar_t* key : {L"Icon", L"icon ", L" icon", L"player", L"", L"apks"}) {
    EXPECT_EQ(FindStage(key), nullptr) << key;
    EXPECT_EQ(StageLabel(key, true), key);
  }
  EXPECT_EQ(FindStage(L"apk"), &StageTable[4]);
}

}  // namespace
