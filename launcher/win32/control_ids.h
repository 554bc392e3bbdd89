// The identifiers of the main window's nineteen controls; the shell and the Wine tests
// reach every control by these, never by caption.
#pragma once

enum ControlId : int {
  ID_IPA_PATH = 100,
  ID_BROWSE = 101,
  ID_PREPARE = 102,
  ID_PROGRESS = 103,
  ID_STAGE_TEXT = 104,
  ID_LOG = 105,
  ID_GAME_STATUS = 106,
  ID_FULLSCREEN = 107,
  ID_NOGC = 108,
  ID_OPEN_FOLDER = 109,
  ID_PLAY = 110,
  ID_TITLE = 111,
  ID_GAME_GROUP = 112,
  ID_OPTIONS_GROUP = 113,
  ID_IPA_LABEL = 114,
  ID_ANDROID_GROUP = 115,
  ID_ANDROID_STATUS = 116,
  ID_MAKE_APK = 117,
  ID_OPEN_ANDROID = 118,
};
