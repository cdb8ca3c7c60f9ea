/*
 * Presents two kinds of widget to assistive technology through Qt's accessibility layer: painted
 * content as read-only static text, and a line edit with up-down limits as a spin box.
 * installFactoryOnce registers accessibleFactory, which Qt asks for an interface when a widget is
 * queried. The factory knows a spin box by the properties announceAsSpinBox puts on the line edit,
 * so these must be set before the interface is made. Both adapters keep no copy of text or limits
 * and read the widget at each query.
 */
#include "platform/gui/AccessibleText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <algorithm>

namespace sorabito {

namespace {

// Names of the dynamic properties that carry the limits. A valid maximum also marks a line edit as
// a spin box for the factory.
const char* const kSpinMinimum = "spinMinimum";
const char* const kSpinMaximum = "spinMaximum";

// Read-only text of the painted content.
class PaintedContentAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PaintedContentAccessible(PaintedContentText* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

    // The result is a void pointer that Qt casts back to the interface asked for. With several
    // bases each has its own address, so the static_cast must name exactly that interface;
    // returning plain `this` would give a wrong pointer.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return content()->title();
        case QAccessible::Description:
        case QAccessible::Value:
            // Description and value both give the whole text, so a client that reads only one of
            // them still gets the content.
            return content()->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    // Painted text has neither caret nor selection: the queries answer zero and the setters do
    // nothing.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // `end` is exclusive, while mid takes a length: 2 to 5 gives three characters.
    QString text(int start, int end) const override { return content()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(content()->text().size()); }
    // Where single characters are painted is not known here, hence the empty rectangle, and -1 for
    // the offset at a point.
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return QString();
    }

private:
    // The cast holds because the constructor accepts nothing but a PaintedContentText.
    const PaintedContentText* content() const { return static_cast<const PaintedContentText*>(object()); }
};

// An edit box with an up-down control: a spin box whose value is the box's number.
class SpinEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleValueInterface,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit SpinEditAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text t) const override {
        // The value is the text as typed, so an empty box reads as empty here, although
        // currentValue turns it into 0.
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.focusable = true;
        s.selectableText = true;
        return s;
    }

    // Value
    QVariant currentValue() const override { return box()->text().toInt(); }
    // Text that is no number converts to 0 before clamping: with limits 1 to 100, 250 becomes 100
    // and "abc" becomes 1. std::clamp requires that the minimum not exceed the maximum. setText
    // emits textChanged but not textEdited, so a listener for typing alone does not hear this
    // change.
    void setCurrentValue(const QVariant& value) override {
        box()->setText(QString::number(std::clamp(value.toInt(), minimum(), maximum())));
    }
    QVariant maximumValue() const override { return maximum(); }
    QVariant minimumValue() const override { return minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    // Text
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, so only index 0 can name it; any other index gets
        // the empty range 0 to 0.
        if (index == 0 && box()->hasSelectedText()) {
            *start = box()->selectionStart();
            *end = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    // With room for one selection only, adding one replaces the current one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { box()->deselect(); }
    // QLineEdit wants a start and a length: 2 to 5 becomes start 2, length 3.
    void setSelection(int, int start, int end) override { box()->setSelection(start, end - start); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    QRect characterRect(int offset) const override {
        const QFontMetrics metrics = box()->fontMetrics();
        const QString text = box()->text();
        // The caret position after the last character is a valid cursor position but has no
        // character, so it gets an empty rectangle.
        if (offset < 0 || offset >= text.size())
            return QRect();
        // Left-aligned text in the box's contents, vertically centred.
        const QRect contents = box()->contentsRect();
        // The left edge is the width of the text before the character plus a 2 pixel inset. With
        // contents starting at 1 and 14 pixels of text before it, x is 17; a 16 pixel font in a 24
        // pixel high box starts 4 pixels down.
        const int x = contents.left() + 2 + metrics.horizontalAdvance(text.left(offset));
        const QRect local(x, contents.top() + (contents.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(text.at(offset)), metrics.height());
        // Accessibility clients work in screen coordinates, so the local rectangle is moved there;
        // offsetAtPoint maps the opposite way.
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return QString();
    }

    // Editable text
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        QString value = box()->text();
        // In "123", replacing 1 to 2 with "9" gives "193". The limits are not applied here, unlike
        // in setCurrentValue, so a number may be entered piece by piece.
        value.replace(start, end - start, text);
        box()->setText(value);
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(object()); }
    int minimum() const { return box()->property(kSpinMinimum).toInt(); }
    int maximum() const { return box()->property(kSpinMaximum).toInt(); }
};

// Qt calls this for objects of every kind. Returning null passes the object on to other factories,
// which is how line edits without the limit property keep Qt's usual interface. Qt owns the
// interfaces returned.
QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    if (auto* content = qobject_cast<PaintedContentText*>(object))
        return new PaintedContentAccessible(content);
    if (auto* box = qobject_cast<QLineEdit*>(object); box && box->property(kSpinMaximum).isValid())
        return new SpinEditAccessible(box);
    return nullptr;
}

void installFactoryOnce() {
    // The initializer of a local static runs on the first call alone, so each widget can ask for
    // the factory freely.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace

PaintedContentText::PaintedContentText(QWidget* parent) : QWidget(parent) {
    // Has to happen before the first accessibility query for this widget, or Qt would build a
    // generic interface for it.
    installFactoryOnce();
    // The widget exists for its text only: clicks go to what lies beneath, no background covers
    // the painting, and it stays out of the tab order.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void PaintedContentText::setContent(const QString& title, const QStringList& lines) {
    title_ = title;
    lines_ = lines;
    // Title and lines are already stored, so a client that reacts to the event by querying gets
    // the new ones. With no client active the event is skipped.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void announceAsSpinBox(QLineEdit* box, int minimum, int maximum) {
    installFactoryOnce();
    box->setProperty(kSpinMinimum, minimum);
    box->setProperty(kSpinMaximum, maximum);
    // An interface made before (setting a name or a text makes one) is the plain edit's; drop it so that the
    // next query makes the spin box's.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(box);
    // A second call for the same box finds the spin box interface and keeps it; new limits take
    // effect anyway, since they are read from the properties.
    if (existing && existing->role() != QAccessible::SpinBox)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

} // namespace sorabito
