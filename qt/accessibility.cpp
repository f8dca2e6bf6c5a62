#include "qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr char announcerProperty[] = "announcesResults";

// A line edit as a screen reader reads it. Qt's own interface reports its
// text attributes as an empty run at offset 0, and Orca, splitting the line
// at attribute runs, then speaks the value without its last character.
class AccessibleField : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit AccessibleField(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface && editable())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && editable())
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = editable();
        s.readOnly = !s.editable;
        s.selectableText = edit()->isEnabled();
        return s;
    }

    // The whole line is one run with the field's own look.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int length = characterCount();
        *startOffset = offset < 0 || offset > length ? -1 : 0;
        *endOffset = offset < 0 || offset > length ? -1 : length;
        return QString();
    }

    QString text(int startOffset, int endOffset) const override
    {
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }

    // Measured from the start of the line: the fields scroll only while a
    // player types past their end.
    QRect characterRect(int offset) const override
    {
        const QString line = edit()->text();
        if (offset < 0 || offset >= line.size())
            return QRect();
        QStyleOptionFrame option;
        option.initFrom(edit());
        const QRect contents = edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit())
                                   .marginsRemoved(edit()->textMargins());
        const QFontMetrics metrics = edit()->fontMetrics();
        const int left = contents.left() + metrics.horizontalAdvance(line.left(offset));
        const QRect box(left, contents.top() + (contents.height() - metrics.height()) / 2,
                        metrics.horizontalAdvance(line.at(offset)), metrics.height());
        return QRect(edit()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        if (editable()) {
            edit()->setCursorPosition(endIndex);
            edit()->setCursorPosition(startIndex);
        }
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // Through the field's own editing, so that undo and the change
        // signals work as for typing.
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->insert(text);
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
    bool editable() const { return edit()->isEnabled() && !edit()->isReadOnly(); }
};

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // A plain top-level QWidget is exposed as a nameless pane ("filler"); a
    // screen reader announces a window by its role and title. The
    // explanation window is a window too, not a dialog: Orca speaks every
    // text of a dialog again whenever something inside it speaks (the hits
    // line, at each key typed into the health).
    if (className == QLatin1String("Form1") || className == QLatin1String("ExplanationWindow"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return new AccessibleField(edit);
    if (widget->property(announcerProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

QPointer<QObject> announcedFocus;
QAccessible::UpdateHandler previousHandler = nullptr;

// Events that would make a screen reader say what is not so.
bool misleading(const QAccessibleEvent &event)
{
    switch (event.type()) {
    case QAccessible::Focus:
        announcedFocus = event.object();
        return false;
    // A new result is spoken through the notification, and the button's
    // description is read when the focus comes back to it. Qt 6.4 sends the
    // object instead of the new text with this event, so Orca drops it; a Qt
    // that sends the text would have the result spoken twice.
    case QAccessible::DescriptionChanged:
        return true;
    // A line edit selects its text on focus-in, before Qt announces the
    // focus, and deselects it on focus-out, after the focus has moved on.
    // Orca takes either as a change in the field it is reading: the value
    // spoken before the label, "Text unselected" on leaving. Selection and
    // caret changes count only in the field whose focus was announced and
    // that still has it.
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
        if (auto *edit = qobject_cast<QLineEdit *>(event.object()))
            return edit != announcedFocus || !edit->hasFocus();
        return false;
    default:
        return false;
    }
}

void forwardInTurn(QAccessibleEvent *event)
{
    if (misleading(*event))
        return;
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // With no handler installed, Qt hands the event to the platform's bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(forwardInTurn);
}

}  // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        previousHandler = QAccessible::installUpdateHandler(forwardInTurn);
        return true;
    }();
    Q_UNUSED(installed);
}

void markAsAnnouncer(QWidget &widget)
{
    widget.setProperty(announcerProperty, true);
}
