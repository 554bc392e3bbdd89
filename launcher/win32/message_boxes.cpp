/*
 * Both texts come through UiText, so g_app.chineseUi must be set before.
 */
#include "message_boxes.h"

#include "app_state.h"

int ShowLauncherBox(TextId text, UINT iconAndButtons) {
  return MessageBoxW(g_app.mainWindow, UiText(text), UiText(TextId::MessageCaption), iconAndButtons);
}
