/*
 * Looks up the launcher's texts by using the numeric value of a TextId directly as a row index
 * into one constant table. Nothing is searched at run time, so the lookup is right only while the
 * rows and the enumerators correspond one to one. Two compile-time checks hold them together, one
 * for the number of rows and one for their order. A new text therefore needs its enumerator and
 * its row added at the same position, or the build stops.
 */
#include "texts.h"

#include <cstddef>

namespace {

// Holds bare pointers to literals, without a length. That matters for a text with embedded
// terminators: wcslen on the IpaFileFilter text gives 11, the length of "IPA (*.ipa)", so whoever
// uses the whole list must read on to the empty string.
struct TextPair {
  TextId id;  // kept beside the texts so that the table order is checked below
  const wchar_t* english;
  const wchar_t* chinese;
};

// In the order of TextId.
constexpr TextPair kTexts[] = {
    {TextId::WindowTitle, L"Brindlewick Launcher", L"Brindlewick 啟動器"},
    {TextId::Title, L"Brindlewick Recompiled", L"Brindlewick Recompiled"},
    {TextId::GameGroup, L"Game data", L"遊戲資料"},
    {TextId::IpaLabel, L"IPA", L"IPA"},
    {TextId::Browse, L"Browse...", L"瀏覽…"},
    {TextId::OptionsGroup, L"Options", L"選項"},
    {TextId::FullscreenCheck, L"Start in full screen (Alt+Enter or F4 switches in the game)",
     L"以全螢幕開始（遊戲中按 Alt+Enter 或 F4 切換）"},
    {TextId::NoGcCheck, L"Test: turn off the garbage collector (for bug reports)",
     L"測試：關閉記憶體回收（回報問題用）"},
    {TextId::AndroidGroup, L"Android", L"Android"},
    {TextId::OpenAndroid, L"Open the android folder", L"開啟 android 資料夾"},
    {TextId::OpenFolder, L"Open folder", L"開啟資料夾"},
    {TextId::Play, L"Play", L"開始遊戲"},
    {TextId::ProgressName, L"Progress", L"進度"},
    {TextId::LogName, L"Log", L"紀錄"},
    {TextId::GameStatusPreparing, L"Preparing the game data...", L"正在準備遊戲資料…"},
    {TextId::GameStatusReady, L"Game data: ready", L"遊戲資料：已準備好"},
    {TextId::GameStatusNotPrepared,
     L"Game data: not prepared yet. Choose your Brindlewick IPA (version 2.3.1) and press Prepare.",
     L"遊戲資料：還沒準備。選擇你的 Brindlewick IPA（2.3.1 版），再按「準備」。"},
    {TextId::PrepareCaption, L"Prepare", L"準備"},
    {TextId::PrepareAgainCaption, L"Prepare again", L"重新準備"},
    {TextId::AndroidStatusNoBase, L"This folder has no android\\base.apk.", L"這個資料夾沒有 android\\base.apk。"},
    {TextId::AndroidStatusMaking, L"Making the Android version...", L"正在製作 Android 版…"},
    {TextId::AndroidStatusReady,
     L"Ready: copy the Brindlewick folder to the top of the phone's storage, then install "
     L"Brindlewick.apk.",
     L"做好了：把 Brindlewick 資料夾複製到手機儲存空間最上層，再安裝 Brindlewick.apk。"},
    {TextId::AndroidStatusIdle,
     L"Makes Brindlewick.apk and a 3.9 GB data folder for an Android phone (arm64) from the same "
     L"IPA.",
     L"用同一份 IPA 做出 Android 手機（arm64）用的 Brindlewick.apk 和 3.9 GB 的資料夾。"},
    {TextId::MakeApkCaption, L"Make APK", L"製作 APK"},
    {TextId::MakeAgainCaption, L"Make again", L"重新製作"},
    {TextId::Done, L"Done", L"完成"},
    {TextId::MessageCaption, L"Brindlewick", L"Brindlewick"},
    {TextId::PreparingFailedCaption, L"Preparing failed", L"準備失敗"},
    {TextId::CloseQuestion, L"Stop now? It can continue later.", L"要停止嗎？之後可以接著做。"},
    {TextId::IpaNotFound, L"The IPA file was not found.", L"找不到這個 IPA 檔案。"},
    {TextId::PythonNotStarted, L"Python could not be started (python\\python.exe is missing).",
     L"無法啟動 Python（缺少 python\\python.exe）。"},
    {TextId::PythonFileNotStarted, L"python\\python.exe could not be started.", L"無法啟動 python\\python.exe。"},
    {TextId::GameNotStarted, L"Brindlewick.exe could not be started.", L"無法啟動 Brindlewick.exe。"},
    {TextId::ToolPathsTooLong,
     L"The paths are too long to start the tool. Move the launcher folder or the IPA to a "
     L"shorter path.",
     L"路徑太長，無法啟動工具。請把啟動器資料夾或 IPA 移到較短的路徑。"},
    {TextId::LauncherFolderTooLong,
     L"The path of the launcher's folder is too long. Move the folder to a shorter path and start the launcher "
     L"again.",
     L"啟動器資料夾的路徑太長。請把資料夾移到較短的路徑，再重新開啟啟動器。"},
    {TextId::AndroidStopped, L"Making the Android version stopped. Press Make APK to continue where it stopped.",
     L"製作中斷了；再按「製作 APK」會從中斷的地方繼續。"},
    {TextId::AndroidReady1, L"The Android version is ready, in the android folder:",
     L"Android 版做好了，在 android 資料夾裡："},
    {TextId::AndroidReady2,
     L"1. Copy the whole Brindlewick folder to the top of the phone's internal storage (next to "
     L"Download).",
     L"1. 把整個 Brindlewick 資料夾複製到手機內部儲存空間的最上層（跟 Download 同一層）。"},
    {TextId::AndroidReady3, L"2. Copy Brindlewick.apk to the phone and install it (allow installing unknown apps).",
     L"2. 把 Brindlewick.apk 複製到手機安裝（要允許安裝未知應用程式）。"},
    {TextId::AndroidReady4, L"3. The first time, allow access to files when the game asks.",
     L"3. 第一次開啟時，遊戲會要求存取檔案，請允許。"},
    {TextId::AndroidReady5, L"Keep android\\signing-key.json: later APKs need it to install over this one.",
     L"請保留 android\\signing-key.json：之後做的 APK 要靠它才能直接覆蓋安裝。"},
    {TextId::WindowsStopped, L"Preparing stopped. Press Prepare to continue where it stopped.",
     L"準備中斷了；再按「準備」會從中斷的地方繼續。"},
    {TextId::WindowsReady, L"The game data is ready.", L"遊戲資料準備好了。"},
    // The literal's own terminator ends the list with the empty string.
    {TextId::IpaFileFilter, L"IPA (*.ipa)\0*.ipa\0*.*\0*.*\0", L"IPA (*.ipa)\0*.ipa\0*.*\0*.*\0"},
};

// The array takes its size from its rows, and TextId::Count equals the number of ids before it
// because the enumerators count up from 0. An id added without a row makes Count one larger than
// the table, and Text would then read past the end for the last id; here it fails to compile
// instead.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == static_cast<std::size_t>(TextId::Count),
              "one text pair per TextId");

// Text() finds a pair by its index, so row i must be the pair of TextId i.
constexpr bool RowsInTextIdOrder() {
  // The size check cannot notice two swapped rows. If the rows of IpaLabel (3) and Browse (4)
  // changed places, the count would still match, but row 3 would carry id 4 and the function
  // returns false.
  for (std::size_t i = 0; i < sizeof(kTexts) / sizeof(kTexts[0]); ++i) {
    if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
  }
  return true;
}
static_assert(RowsInTextIdOrder(), "kTexts rows out of TextId order");

}  // namespace

// The returned pointer leads to a string literal, so it stays valid for the whole run and must not
// be freed or written to. A change of language affects later calls, not a pointer already handed
// out.
const wchar_t* Text(TextId id, bool chineseUi) {
  int index = static_cast<int>(id);
  // TextId has int as its fixed underlying type, so a cast can give it a value that no enumerator
  // has, negative ones included. Count itself is refused too, as its index lies one past the last
  // row.
  if (index < 0 || index >= static_cast<int>(TextId::Count)) return L"";
  const TextPair& pair = kTexts[index];
  return chineseUi ? pair.chinese : pair.english;
}
