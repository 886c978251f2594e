// Printing the page on screen and copying it to the clipboard: the page is
// rendered panel by panel into an image, a band with the credit line goes
// below it, and the packed DIB of the result is printed, scaled to the page,
// with a progress dialog that can cancel the job, or put on the clipboard
// with the title palette. One job runs at a time; the main window is
// disabled while it does.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCImage;
class VZCWindowObject;

// The main window's commands: print the focus window's page, printer
// set-up, copy the focus window's page. The system menu offers them too.
constexpr WPARAM kPrintCommand = 1901;
constexpr WPARAM kPrinterSetupCommand = 1902;
constexpr WPARAM kCopyCommand = 1903;

// The page of the window, printed or copied; nothing for a window without
// a page, and nothing while a job runs.
void PrintPage(VZCWindowObject* window);
void CopyPageToClipboard(VZCWindowObject* window);
// One image with its credit line; with deleteSource its bitmap is deleted.
// A job that finds no printer shows message 1092, as printer set-up does.
void PrintImage(const VZCImage& image, VZCBool deleteSource);
void CopyImageToClipboard(const VZCImage& image, VZCBool deleteSource);
// The printer set-up dialog; 1 when confirmed. An error of the dialog shows
// message 1092; cancelling shows nothing.
VZCBool PrinterSetup();

// Prints a packed DIB into the rectangle that the rule places on the page
// (5 is the only rule); banding is used where the printer and the system
// offer it, and newCalls takes the document calls from "GDI32". Answers
// error bits: 0 when the job was handed over.
uint32_t PrintDib(HGLOBAL dib, const RECT* rect, int16_t rule, int32_t reserved, int16_t banding, int16_t newCalls,
                  const char* documentName);
// Where rule 5 puts a picture of width by height pixels on a page of
// horzRes by vertRes: the full width when a 640-pixel picture fits, else the
// full height for a 520-pixel one.
RECT PlacePrintRect(int16_t rule, int32_t width, int32_t height, int32_t horzRes, int32_t vertRes);

// A print job (its progress dialog up) is under way.
VZCBool IsPrintJobRunning();
// The progress dialog of the job under way, or null.
HWND GetPrintProgressDialog();

// Makes printing the printer of the platform wrappers (SysPrintDib).
void InstallPrinting();
