#include "message_boxes.h"

#include "launcher_shell.h"

int ShowLauncherBox(TextId text, UINT iconAndButtons) {
  return MessageBoxW(MainWindow(), Text(text, ChineseUi()), Text(TextId::MessageCaption, ChineseUi()),
                     iconAndButtons);
}
