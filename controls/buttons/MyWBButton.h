#pragma once
// The skinned push button of the dialogs: four images cut from one skin strip (normal, pressed,
// disabled, focused), drawn with the skin's key colour transparent and the caption on top, all
// composed in a memory DC. Built for wide and for 8-bit characters (TCHAR).

#include "controls/buttons/AutoFont.h"
#include "controls/buttons/FrameworkChars.h"
#include "controls/buttons/StripImage.h"
#include "platform/framework/Controls.h"
#include "platform/framework/MessageMap.h"

#include <memory>

class MyWBButton : public CButton {
public:
    // The image order of DrawStateImage.
    enum State { StateNormal = 0, StatePressed = 1, StateFocused = 2, StateDisabled = 3 };

    MyWBButton();
    ~MyWBButton() override;

    // Cuts the strip (four images side by side) into the four state images at the button's
    // current client size; false when the handle is no bitmap or a cut fails.
    BOOL SetBitmapStrip(HBITMAP strip, int top = 8, int bottom = 8, int left = 8, int right = 17);
    // A new text font made from the given font's record.
    void SetTextFont(CFont* font);
    void SetTextFont(HFONT font);
    // Paints only what is already invalid: invalidate first when the face must change.
    void SetTextColour(COLORREF colour);
    CAutoFont* GetTextFont() const { return m_font.get(); }

    // Shows the button as chosen (pressed image, caption shifted).
    void SetPressedLook(BOOL pressed) { m_pressedLook = pressed; }
    BOOL GetPressedLook() const { return m_pressedLook; }
    BOOL HasImages() const { return m_imagesReady; }
    void SetKeyColour(COLORREF key) { m_keyColour = key; }

    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    BOOL SliceStripImage(CBitmap& image, HBITMAP strip, int index);
    void DrawStateImage(HDC dc, int state);

    BOOL m_imagesReady = FALSE;
    BOOL m_pressedLook = FALSE;
    int m_imageCount = 0;
    CBitmap m_normal;
    CBitmap m_pressed;
    CBitmap m_focused;
    CBitmap m_disabled;
    StripBorders m_borders;
    COLORREF m_keyColour = kSkinKeyColour;
    std::unique_ptr<CAutoFont> m_font;
};
