#pragma once

// The program entry: splash, data module, main window, message loop.
int runLumora(int argc, char** argv);
