#pragma once
// Controls that only one of the two modes uses. Each form registers its own
// (they are enabled or disabled, never hidden); ApplyMartMode then sets every
// open form for the current mode (MartFg).

#include <QList>
#include <QWidget>
#include <functional>

struct ModeControls
{
    QList<QWidget *> enabledFirst; // enabled before the mode's own are disabled
    QList<QWidget *> martOff;      // disabled in mart mode
    QList<QWidget *> meatOff;      // disabled in meat-processing mode
    // Anything else the form does for a mode, after the enabling (mart: true).
    std::function<void(bool mart)> also = {};
};

// Registers form's mode-dependent controls; they live as long as the form.
void SetModeControls(QWidget *form, ModeControls controls);

// Enables the registered controls of every open form, then disables those the
// current mode does not use.
void ApplyMartMode();
