// The app's own scene registration, without its main, so that the soak runs the real list.
#define MAROS_SCENES_ONLY
#include "shell/main.cpp"
