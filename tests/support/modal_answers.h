// The window tests' one way of answering modal windows: a ModalScript scope answers, as a user
// does, each message box and file dialog shown while it lives, and runs the steps the test gives
// for the windows it expects. It answers on the window's show event (once the window runs its
// own event loop), and when it ends it fails the test for every expected window that never came
// and takes nothing of itself along into the next test.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <functional>
#include <list>

namespace porvel::testing {

// Types `path` into a file dialog's name field, as a user does, and accepts it as its Save or
// Open button does. (Choosing it with selectFile alone races with the dialog's first listing of
// its folder, which may empty the field again.)
inline void TypeFileName(QFileDialog* dialog, const QString& path) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    else
        dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
}

// Answers every message box with the buttons given, in turn, and any box beyond them as Escape
// does; every file dialog with the paths given, in turn (an empty path, or none left, cancels).
// A step given with Expect goes before them: it runs on the next window of its type. The
// buttons, the paths and the steps are what the test expects: any left unused when the scope
// ends fails the test there.
class ModalScript : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    struct FileDialog {
        QString name;
        QString title;
        QStringList filters;
        QString fileName;
        QString suffix;
        QFileDialog::AcceptMode mode;
        bool asksToOverwrite;
    };

    explicit ModalScript(QList<QMessageBox::StandardButton> answers = {}, QStringList paths = {},
                         const char* file = __builtin_FILE(), int line = __builtin_LINE())
        : answers_(std::move(answers)), paths_(std::move(paths)), file_(file), line_(line) {
        Scopes().append(this);
        qApp->installEventFilter(this);
    }
    ~ModalScript() override {
        qApp->removeEventFilter(this);
        Scopes().removeOne(this);
        if (QTest::currentTestFailed()) return;  // an earlier failure may have kept them away
        for (const Step& step : steps_)
            if (!step.done) Fail(QStringLiteral("no %1 came").arg(step.type->className()));
        if (!answers_.isEmpty())
            Fail(QStringLiteral("%1 message box(es) expected did not come").arg(answers_.size()));
        if (!paths_.isEmpty())
            Fail(QStringLiteral("%1 file dialog(s) expected did not come").arg(paths_.size()));
    }

    // Runs `act` on the next window of type Widget (after the windows earlier steps took).
    template <typename Widget>
    ModalScript& Expect(std::function<void(Widget*)> act) {
        steps_.push_back(Step{&Widget::staticMetaObject, [act = std::move(act)](QWidget* window) {
                                  act(static_cast<Widget*>(window));
                              }});
        return *this;
    }
    // Every step has run and every button and path was taken.
    bool Answered() const {
        for (const Step& step : steps_)
            if (!step.done) return false;
        return answers_.isEmpty() && paths_.isEmpty();
    }

    QList<Box> seen;
    QList<FileDialog> dialogs;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Show || !object->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(object);
        if (!window->isWindow() || Answerer(window) != this) return false;
        Step* step = StepFor(window);
        if (step) step->taken = true;
        // Answered once its own event loop runs: a dialog answered inside its show() would be
        // done before its exec() starts waiting, and would wait for ever.
        QMetaObject::invokeMethod(
            this,
            [this, step, shown = QPointer<QWidget>(window)] {
                if (!shown || !shown->isVisible() || !QTest::qWaitForWindowExposed(shown)) return;
                if (step) {
                    step->act(shown);  // may run an event loop of its own
                    step->done = true;
                } else {
                    Answer(shown);
                }
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    struct Step {
        const QMetaObject* type;
        std::function<void(QWidget*)> act;
        bool taken = false;
        bool done = false;
    };

    // The scopes alive, oldest first. A window goes to the newest one with a step for it, else
    // to the newest one alive if it is a message box or a file dialog.
    static QList<ModalScript*>& Scopes() {
        static QList<ModalScript*> scopes;
        return scopes;
    }
    static ModalScript* Answerer(QWidget* window) {
        const QList<ModalScript*>& scopes = Scopes();
        for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
            if ((*it)->StepFor(window)) return *it;
        const bool scripted =
            qobject_cast<QMessageBox*>(window) || qobject_cast<QFileDialog*>(window);
        return scripted && !scopes.isEmpty() ? scopes.last() : nullptr;
    }
    Step* StepFor(QWidget* window) {
        for (Step& step : steps_)
            if (!step.taken && step.type->cast(window)) return &step;
        return nullptr;
    }

    // A window that was answered hides at once, so a visible one is always a new one.
    void Answer(QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << Box{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            QAbstractButton* button =
                answers_.isEmpty() ? box->escapeButton() : box->button(answers_.takeFirst());
            if (button) button->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialogs << FileDialog{dialog->objectName(),
                                  dialog->windowTitle(),
                                  dialog->nameFilters(),
                                  QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                                  dialog->defaultSuffix(),
                                  dialog->acceptMode(),
                                  !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
            const QString path = paths_.isEmpty() ? QString() : paths_.takeFirst();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            TypeFileName(dialog, path);
        }
    }

    void Fail(const QString& what) const {
        QTest::qFail(qPrintable(QStringLiteral("Modal windows: ") + what), file_, line_);
    }

    std::list<Step> steps_;  // steps stay where they are while their window's answer is queued
    QList<QMessageBox::StandardButton> answers_;
    QStringList paths_;
    const char* file_;
    int line_;
};

// A scope whose one expected window is the next of type Widget.
template <typename Widget>
class AnswerNext : public ModalScript {
public:
    explicit AnswerNext(std::function<void(Widget*)> act, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE())
        : ModalScript({}, {}, file, line) {
        Expect<Widget>(std::move(act));
    }
};

}  // namespace porvel::testing
