// The client built on the application class, for the headless runs of the tests.
#include "ZemApp.h"

int main(int argc, char** argv) { return ZemApp(argc, argv).run(); }
