#pragma once

#include "platform/gui/DesktopServices.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace sorabito::test {

// Replaces the desktop services for one test: records every message, answers questions from a queue,
// keeps what was copied and opened. Installed on construction, removed on destruction.
class RecordingServices final : public DesktopServices {
public:
    struct Message {
        QString text;
        QString caption;
        MessageIcon icon;
        MessageButtons buttons;
        bool owned;
    };

    RecordingServices() { setDesktopServices(this); }
    ~RecordingServices() override { setDesktopServices(nullptr); }

    MessageAnswer presentMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                                 MessageButtons buttons) override {
        messages.push_back({text, caption, icon, buttons, owner != nullptr});
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (answers.empty())
            return MessageAnswer::No;
        MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool setClipboardText(const QString& text) override {
        if (!clipboardAvailable)
            return false;
        clipboard = text;
        return true;
    }
    bool openInBrowser(const QString& url) override {
        opened << url;
        return browserAvailable;
    }
    void beginWaitCursor() override {
        ++waitDepth;
        ++waitCount;
    }
    void endWaitCursor() override { --waitDepth; }

    std::vector<Message> messages;
    std::deque<MessageAnswer> answers; // for Yes/No questions, in order; an empty queue answers No
    QString clipboard;
    bool clipboardAvailable = true;
    QStringList opened;
    bool browserAvailable = true;
    int waitDepth = 0;
    int waitCount = 0;
};

} // namespace sorabito::test
