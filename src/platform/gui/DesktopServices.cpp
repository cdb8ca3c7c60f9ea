/*
 * Carries out message boxes, clipboard, browser and wait cursor with Qt, behind an interface whose
 * implementation can be swapped. A message goes from showMessage, which resolves the caption, to
 * presentMessage, which has createMessageBox build the box, runs it modally and turns the pressed
 * button into an answer. The text is broken into lines beforehand, at a width worked out from the
 * box's icon and style. The one shared state is the g_installed pointer, which desktopServices
 * reads on each call.
 */
#include "platform/gui/DesktopServices.h"

#include "data/GameSpec.h"
#include "platform/gui/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace sorabito {

namespace {

// The space is not in the set because breakBetweenPhrases treats it apart: a mark stays at the end
// of its line, a space is dropped.
bool endsPhrase(QChar c) {
    static const QString kEnds = QStringLiteral("。、，）」』)?？!！:：");
    return kEnds.contains(c);
}

// The widest text line a message box shows without wrapping it itself: Qt wraps beyond half the screen or 500
// pixels, whichever is less, counted with the icon and the margins beside the text.
int messageLineWidth(const QMessageBox& box) {
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    // A screen 1920 pixels wide gives min(960, 500) = 500, one of 800 gives 400; with no screen at
    // all the cap still yields 500.
    const int limit = std::min(screen ? screen->availableGeometry().width() / 2 : 1000, 500);
    const QStyle* style = box.style();
    const int margins = style->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                        style->pixelMetric(QStyle::PM_LayoutRightMargin) +
                        2 * style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    // The pixmap's width is in device pixels, the layout's in logical ones: 96 pixels at a ratio
    // of 2 take up 48.
    const int icon = box.iconPixmap().isNull()
                         ? 0
                         : static_cast<int>(box.iconPixmap().width() / box.iconPixmap().devicePixelRatio());
    // The text's own indent and the grid's spacing beside the icon take some 40 pixels more than the style says.
    return std::max(limit - icon - margins - 48, 120);
}

QString messageKind(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QStringLiteral("お知らせ");
    case MessageIcon::Warning:
        return QStringLiteral("警告");
    case MessageIcon::Error:
        return QStringLiteral("エラー");
    case MessageIcon::Question:
        return QStringLiteral("確認");
    case MessageIcon::None:
        break;
    }
    return QStringLiteral("メッセージ");
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

class QtDesktopServices final : public DesktopServices {
public:
    MessageAnswer presentMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                                 MessageButtons buttons) override {
        std::unique_ptr<QMessageBox> box(createMessageBox(owner, text, caption, icon, buttons));
        box->exec();
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        // Whatever is not the button with the Yes role counts as No, so dismissing the box, with
        // Escape for instance, never agrees to a question.
        return box->buttonRole(box->clickedButton()) == QMessageBox::YesRole ? MessageAnswer::Yes : MessageAnswer::No;
    }

    bool setClipboardText(const QString& text) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        clipboard->setText(text);
        return true;
    }

    bool openInBrowser(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }

    void beginWaitCursor() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    void endWaitCursor() override { QApplication::restoreOverrideCursor(); }
};

DesktopServices* g_installed = nullptr;

} // namespace

// Treats each line of the input by itself, so existing line breaks stay. A line that is too wide
// is cut at the last break point that fits and its rest goes round again. If six characters fit,
// "あい、うえ。おか" has candidates at 3 and 6 and becomes "あい、うえ。" and "おか".
QString breakBetweenPhrases(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (metrics.horizontalAdvance(line) > width) {
            qsizetype headEnd = -1;
            qsizetype tailStart = -1;
            // The first and last characters are not tried as break points, so neither part is
            // empty and every cut shortens the line, which ends the outer loop.
            for (qsizetype i = 1; i + 1 < line.size(); ++i) {
                const bool space = line[i] == QLatin1Char(' ');
                if (!space && !endsPhrase(line[i]))
                    continue;
                const qsizetype end = space ? i : i + 1;
                if (metrics.horizontalAdvance(line.left(end)) > width)
                    break;
                if (line.left(end).trimmed().isEmpty())
                    continue;
                headEnd = end;
                tailStart = i + 1;
            }
            // No break point fits, so nothing would shorten the line further; it goes out whole.
            if (headEnd <= 0)
                break;
            out << line.left(headEnd);
            line = line.mid(tailStart);
            while (line.startsWith(QLatin1Char(' ')))
                line.remove(0, 1);
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

QString messageCaption(const QString& caption) {
    return caption.isEmpty() ? toQString(gameSpec().displayName) : caption;
}

QMessageBox* createMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                              MessageButtons buttons) {
    // With an owner, Qt deletes the box along with it at the latest; without one, the caller alone
    // must delete it.
    auto* box = new QMessageBox(owner);
    const QString title = messageCaption(caption);
    box->setWindowTitle(title);
    box->setAccessibleName(title + QStringLiteral(" - ") + messageKind(icon));
    box->setIcon(boxIcon(icon));
    // The icon has to be set before this, because messageLineWidth subtracts its width from the
    // room for the text.
    box->setText(breakBetweenPhrases(text, QFontMetrics(box->font()), messageLineWidth(*box)));
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo) {
        QPushButton* yes = box->addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box->addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box->setDefaultButton(buttons == MessageButtons::YesNo ? yes : no);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

DesktopServices& desktopServices() {
    static QtDesktopServices qtServices;
    return g_installed ? *g_installed : qtServices;
}

// Takes effect at the next desktopServices() call. Swap only while no WaitCursor is alive, since
// its constructor and destructor each look up the services and must reach the same ones.
void setDesktopServices(DesktopServices* services) {
    g_installed = services;
}

} // namespace sorabito
