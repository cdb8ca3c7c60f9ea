#pragma once

#include <QString>

class QFontMetrics;
class QMessageBox;
class QWidget;

namespace sorabito {

enum class MessageIcon { None, Information, Warning, Error, Question };
// YesNo makes Yes the default button, YesNoDefaultNo makes No the default (for questions that destroy data).
enum class MessageButtons { Ok, YesNo, YesNoDefaultNo };
enum class MessageAnswer { Ok, Yes, No };

// The title a message box gets: the caption, or the application title when it is empty.
QString messageCaption(const QString& caption);

// The one door to message boxes, the clipboard, the browser and the wait cursor. Windows never call
// QMessageBox, QClipboard or QDesktopServices themselves, so that GUI tests can install a recording
// implementation that reads every message, answers every question and sees what was copied or opened.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // owner may be null (a box without owner). An empty caption means the application title "ソラビト L6".
    MessageAnswer showMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                              MessageButtons buttons) {
        return presentMessage(owner, text, messageCaption(caption), icon, buttons);
    }
    // False when the clipboard could not take the text.
    virtual bool setClipboardText(const QString& text) = 0;
    // Opens a web address in the default browser; false when it could not be opened.
    virtual bool openInBrowser(const QString& url) = 0;
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;

protected:
    // Shows the box; the caption is already resolved, never empty.
    virtual MessageAnswer presentMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                                         MessageButtons buttons) = 0;
};

// The box showMessage shows, not yet shown (for the Qt implementation and for looking at it). Its title is the
// caption (the application title when empty); its accessible name adds the kind of message, so that assistive
// technology tells it from the window that shares its caption. The default button is "はい", or "いいえ" for
// YesNoDefaultNo.
QMessageBox* createMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                              MessageButtons buttons);

// The text with each line longer than `width` pixels broken between phrases: after 。、) 」?! or at a space (the
// space dropped), at the last such point that fits. A phrase wider than the width on its own stays whole; the
// box wraps it then. Qt would otherwise break Japanese between any two characters, in the middle of a word.
QString breakBetweenPhrases(const QString& text, const QFontMetrics& metrics, int width);

// The services in effect: the Qt implementation unless a test installed another one.
DesktopServices& desktopServices();
// Installs a replacement (not owned); nullptr restores the Qt implementation.
void setDesktopServices(DesktopServices* services);

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor() { desktopServices().beginWaitCursor(); }
    ~WaitCursor() { desktopServices().endWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace sorabito
