// The services of the simulated PC, one function each, grouped by the BIOS
// (or DOS) that answers them. Each gets the registers as loaded and an
// output record that starts as their copy, and changes only what it answers.
#pragma once

#include "common/registers.h"

namespace pcsim {

// The three interrupts, each dispatching on its function (interrupts.cpp
// dispatches on the vector).
void AnswerVideoBios(const RegisterSet& in, RegisterSet& out);     // video_bios.cpp
void AnswerKeyboardBios(const RegisterSet& in, RegisterSet& out);  // keyboard_bios.cpp
void AnswerDos(const RegisterSet& in, RegisterSet& out);           // dos.cpp

// vbe_bios.cpp
void ReturnVbeControllerInformation(const RegisterSet& in, RegisterSet& out);  // 4F00h
void ReturnVbeModeInformation(const RegisterSet& in, RegisterSet& out);        // 4F01h
void SetVbeMode(const RegisterSet& in, RegisterSet& out);                      // 4F02h

// video_bios.cpp
void WriteGraphicsPixel(const RegisterSet& in, RegisterSet& out);  // AH = 0Ch

// video7_bios.cpp
void Video7InstallationCheck(const RegisterSet& in, RegisterSet& out);       // 6F00h
void Video7GetVideoMode(const RegisterSet& in, RegisterSet& out);            // 6F04h
void Video7SetVideoMode(const RegisterSet& in, RegisterSet& out);            // 6F05h
void Video7GetMemoryConfiguration(const RegisterSet& in, RegisterSet& out);  // 6F07h

// keyboard_bios.cpp
void StoreKeystroke(const RegisterSet& in, RegisterSet& out);  // AH = 05h

}  // namespace pcsim
