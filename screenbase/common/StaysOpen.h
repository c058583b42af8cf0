#pragma once
// The dialog manager's IDOK and IDCANCEL (Enter, Escape, a button of id 1 or 2) never end a
// modeless window of a screen: the screen itself, its pages and panels, its popups. Ending a
// modeless dialog only hides it, and a hidden screen stays registered as open, so past its open
// limit it could not be opened again. A modal box (an order confirmation) ends as a dialog does.
// Written in the body of a class derived from CDialog; the access after it is protected. Every
// library base has it through SCREEN_BASE; a base of the program's own writes it itself.
#define SCREEN_STAYS_OPEN()                                                                                            \
protected:                                                                                                             \
    void OnOK() override                                                                                               \
    {                                                                                                                  \
        if (this->IsModal())                                                                                           \
            CDialog::OnOK();                                                                                           \
    }                                                                                                                  \
    void OnCancel() override                                                                                           \
    {                                                                                                                  \
        if (this->IsModal())                                                                                           \
            CDialog::OnCancel();                                                                                       \
    }
