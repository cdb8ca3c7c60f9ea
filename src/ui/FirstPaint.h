#pragma once

class QWidget;

namespace sorabito {

// Lets a window that was just shown get its first picture onto the screen before the caller goes on with
// slower work (the history's durable write), so that a click is answered by the window first. Events other
// than user input run meanwhile; it gives up after `limitMs`.
void waitForFirstPaint(QWidget* window, int limitMs = 500);

} // namespace sorabito
