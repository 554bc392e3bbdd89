/*
 * Maps a tool's stage word to a label through a linear search of a small constant table.
 * StageLabel builds on FindStage and falls back to the word itself, so a stage unknown to the
 * table still shows something.
 */
#include "stage_table.h"

#include <cwchar>

// Matched in this order; "apk" and "icon" are also the words the readiness checks seek.
const StageRow StageTable[kStageRowCount] = {
    {L"check", L"Checking the IPA", L"檢查 IPA"},
    {L"extract", L"Extracting the game data", L"解出遊戲資料"},
    {L"player data", L"Converting the player data", L"轉換主資料"},
    {L"asset bundles", L"Converting shaders and textures (the longest step)", L"轉換著色器與貼圖（最久的一步）"},
    {L"apk", L"Making and signing the APK", L"製作並簽署 APK"},
    {L"image", L"Preparing the game code's data", L"準備遊戲程式的資料"},
    {L"icon", L"Setting the icon", L"設定圖示"},
};

// The key must not be null, as wcscmp reads it; the returned row is static and is never freed.
const StageRow* FindStage(const wchar_t* key) {
  for (const StageRow& row : StageTable) {
    if (std::wcscmp(row.key, key) == 0) return &row;
  }
  return nullptr;
}

const wchar_t* StageLabel(const wchar_t* key, bool chineseUi) {
  const StageRow* row = FindStage(key);
  // Here the caller's own pointer comes back, so the label lives only as long as the key's buffer.
  if (row == nullptr) return key;
  return chineseUi ? row->chinese : row->english;
}
