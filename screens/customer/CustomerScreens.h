#pragma once
// The customer service screens: the screens the catalogue gives to this library (kCustomer).
//
// A new screen of this library is one class derived from its dialog base and CScreenMixin
// (screenbase/common/ScreenMixin.h), its catalogue row in core/screens/ScreenCatalogue.h, and one
// line in RegisterCustomerScreens.
void RegisterCustomerScreens();
