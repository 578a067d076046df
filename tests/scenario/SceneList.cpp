// The app's own scene registration, without its main, so that the scenarios run the real list.
#define MAROS_SCENES_ONLY
#include "shell/main.cpp"
