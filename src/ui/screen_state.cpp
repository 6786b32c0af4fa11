/*
 * Defines the one screen state that the toolkit and pictures share.
 */
#include "ui/screen_state.h"

ScreenState ui;
