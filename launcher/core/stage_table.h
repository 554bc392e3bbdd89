// The seven stage keys that a tool names in its stage lines, with their labels.
#pragma once

struct StageRow {
  const wchar_t* key;
  const wchar_t* english;
  const wchar_t* chinese;
};

constexpr int kStageRowCount = 7;
extern const StageRow StageTable[kStageRowCount];

// The row whose key equals the whole of key (exact, case-sensitive), or null.
const StageRow* FindStage(const wchar_t* key);

// The label shown for a key: the row's label in the chosen language, or the key itself
// (untranslated) when it is not in the table.
const wchar_t* StageLabel(const wchar_t* key, bool chineseUi);
