#pragma once

class MyApp;
class QQmlApplicationEngine;

// Runs the application: process set-up, start-up sequence, event loop.
int runLumaro(int argc, char *argv[]);

// Loads the root window and, when the storage could not open stored data,
// says so once on screen; false when the window could not be created.
bool startUserInterface(MyApp &myApp, QQmlApplicationEngine &engine);
