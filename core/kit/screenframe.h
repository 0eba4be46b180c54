#pragma once
// The frame every screen gets when it is shown: size, border, buttons laid
// into their frames, the link-coloured top bar and the mode's controls.

#include "core/kit/formregistry.h"
#include "core/kit/screenmode.h"

#include <QDialog>
#include <QPointer>

// Prepares and shows a screen modally; returns when it has closed.
void ShowFormModal(QDialog *form);

// Dialog border, button-face colour, 240 x 340, StyleButtons: ShowFormModal
// without showing (the main menu is prepared this way at start-up).
void PrepareForm(QWidget *form);

// Tag 200 buttons purple with white text, Tag 0 buttons button-face; every
// button b_X with a frame s_X is laid into it, one pixel inside.
void StyleButtons(QWidget *form);

// Paints the form's p_top blue while PcConnected, red while not.
void ColorTopBar(QWidget *form);

// Paints p_top of every open form for the given link state.
void ColorAllTopBars(bool connected);


// Opens a screen by class: creates it into its global unless a form of that
// name is open, then shows it modally.
template <typename Form>
void OpenScreen(QPointer<Form> &global, const char *formName)
{
    if (!FormExists(QLatin1String(formName)) || !global)
        global = new Form();
    ShowFormModal(global);
}
