#pragma once

class QApplication;

// The program entry: creates the long-lived forms in order (the main menu
// first, which runs the start-up sequence), then runs the message loop.
// A second instance ends at once with 0; a start-up that cannot make its
// folders reports why and ends with 1.
int AppMain(QApplication &app);
