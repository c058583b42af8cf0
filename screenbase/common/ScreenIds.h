#pragma once
// Control ids both screen libraries' templates share (Custpane.rc, Admpane.rc and the code).

// Every screen's status line.
#define IDC_STATUS_LINE 60019

// The account, its password and the holder's name beside them.
#define IDC_ACCOUNT 60750
#define IDC_ACCOUNT_PASSWORD 60820
#define IDC_HOLDER_NAME 60720

// A list's first and next page; the second search button of other templates.
#define IDC_SEARCH 60005
#define IDC_NEXT 60590
#define IDC_QUERY 60580

// The period of a list.
#define IDC_DATE_FROM 60790
#define IDC_DATE_TO 60840

// "변경" and the postal-code lookup of the customer forms.
#define IDC_MODIFY 60980
#define IDC_ZIPCODE_SEARCH 61070
#define IDC_BANK 60780

// The notices form: its date, body and kind buttons.
#define IDC_NOTICE_DATE 60520
#define IDC_NOTICE_BODY 60540
#define IDC_KIND_ALL 60550
#define IDC_KIND_NOTICE 60560
#define IDC_KIND_MARKET 60570
#define IDC_KIND_URGENT 60240
