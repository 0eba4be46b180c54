#pragma once
// The numeric keypad: shows an old value and takes a new number.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"

#include <optional>

class QLabel;

class TFrmKeypad : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmKeypad(QWidget *parent = nullptr);

    std::optional<QString> ask(const QString &title, const QString &oldValue);

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

private:
    void b_okClick();
    void b_bsClick();
    void b_closeClick();

    QLabel *const L_title = bind<QLabel>("L_title");
    TEdit *const e_old = bind<TEdit>("e_old");
    TEdit *const e_new = bind<TEdit>("e_new");
};

extern QPointer<TFrmKeypad> FrmKeypad;

// Opens the keypad titled "[ title ]" over oldValue; the number the user
// confirmed (KeyValue holds it too), nothing when the keypad was cancelled.
std::optional<QString> ShowKeypad(const QString &title, const QString &oldValue);
