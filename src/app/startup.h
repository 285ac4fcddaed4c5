#pragma once

// Runs the application: process set-up, start-up sequence, event loop.
int runLumaro(int argc, char *argv[]);
