#pragma once

#include "qt/form1.h"
#include "tests/qt/box_closer.h"

#include <QTest>

#include <memory>
#include <utility>

// The window under test, opened anew for each test, with every message box
// closed as it shows and remembered.
class FormFixture : public QObject {
protected:
    template <typename T = QWidget>
    T *control(const char *name) const
    {
        auto *widget = form->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    // False where the window never showed.
    bool openForm()
    {
        boxes = std::make_unique<BoxCloser>();
        form = std::make_unique<Form1>();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    // Closes the window. A message box that showed and that the test did
    // not look at (and clear) fails it.
    void closeForm()
    {
        form.reset();
        const auto shown = std::exchange(boxes, nullptr)->shown;
        QVERIFY2(shown.isEmpty() || QTest::currentTestFailed(), "a message box was left unchecked");
    }

    std::unique_ptr<Form1> form;
    std::unique_ptr<BoxCloser> boxes;
};
