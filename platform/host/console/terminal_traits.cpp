#include "platform/host/console/terminal_traits.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host/base/environment.h"

namespace pcsim {
namespace {

volatile sig_atomic_t Resized = 0;

void NoteResize(int) {
  Resized = 1;
}

std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The first of LC_ALL, LC_CTYPE and LANG that is set decides, as for any
// program that takes its character set from the locale.
bool LocaleIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    std::string value = LowerCase(Environment(name));
    if (value.empty()) continue;
    return value.find("utf-8") != std::string::npos || value.find("utf8") != std::string::npos;
  }
  return false;
}

}  // namespace

TerminalSize CurrentTerminalSize(int device) {
  winsize window = {};
  TerminalSize size;
  if (ioctl(device, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
    size.columns = window.ws_col;
    size.rows = window.ws_row;
  }
  return size;
}

void WatchTerminalSize() {
  struct sigaction action = {};
  action.sa_handler = NoteResize;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
}

bool TerminalResizedSinceLastAsked() {
  if (!Resized) return false;
  Resized = 0;
  return true;
}

std::optional<PictureStyle> PictureStyleNamed(const std::string& name) {
  if (name.empty()) return PictureStyle::QuadrantBlocks;
  if (name == "cells") return PictureStyle::FullBlocks;
  if (name == "braille") return PictureStyle::Braille;
  return std::nullopt;
}

PictureStyle ChosenPictureStyle() {
  if (!LocaleIsUtf8()) return PictureStyle::Ascii;
  return PictureStyleNamed(Environment("PCSIM_PICTURE")).value_or(PictureStyle::QuadrantBlocks);
}

// A terminal of no known kind is taken as dumb, as curses does.
bool TerminalTakesEscapes() {
  std::string term = Environment("TERM");
  return !term.empty() && term != "dumb";
}

// NO_COLOR, when set and not empty, turns colour off whatever the
// terminal could show.
ColourDepth TerminalColourDepth() {
  if (!Environment("NO_COLOR").empty() || !TerminalTakesEscapes()) return ColourDepth::None;
  std::string term = Environment("TERM");
  std::string colourTerm = LowerCase(Environment("COLORTERM"));
  if (colourTerm == "truecolor" || colourTerm == "24bit") return ColourDepth::Direct;
  if (term.find("256color") != std::string::npos) return ColourDepth::Palette256;
  return ColourDepth::Basic;
}

PictureOptions ChosenPictureOptions() {
  return PictureOptions{ChosenPictureStyle(), TerminalColourDepth(), TerminalTakesEscapes()};
}

}  // namespace pcsim
