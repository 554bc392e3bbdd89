/*
 * Holds the storage of the state record that app_state.h declares extern.
 */
#include "app_state.h"

AppState g_app;
