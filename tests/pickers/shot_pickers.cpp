// Pictures of the colour and font pickers as a user sees them, for the README: the colour picker
// on "Hue 1" and on "Japan", and the font picker with a turned sample. Run under a display
// (./dev shots runs it under Xvfb); the argument is the folder the PNG files go to.
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <cstdio>
#include <string>

#include "form_driver.h"
#include "orvex_api.h"
#include "orvex_pickers.h"

namespace {

using kx::pickers::test::control;
using kx::pickers::test::FormCall;
using kx::pickers::test::on_gui;

const OrvexDialogAPI_t *dialogs() {
  return static_cast<const OrvexDialogAPI_t *>(OrvexAPI(ORVEX_ACT_DIALOG));
}

bool save(QWidget *form, const std::string &folder, const char *name) {
  bool ok = false;
  on_gui([&] { ok = form->grab().toImage().save(QString::fromStdString(folder + "/" + name)); });
  std::fprintf(ok ? stdout : stderr, "%s %s/%s\n", ok ? "wrote" : "cannot write", folder.c_str(),
               name);
  return ok;
}

orvex_color_t color_record() {
  orvex_color_t rec{};
  rec.title = u"Colour";
  rec.color = 0x3A7BD5;
  rec.color2[0] = 0xE63946;
  rec.color2[1] = 0xF1FAEE;
  rec.color2[2] = 0x1D3557;
  rec.color2[3] = 0xFFB703;
  for (int i = 0; i < 22; ++i)  // a strip from dark teal to light amber
    rec.color3[i] =
        uint32_t(0x10 + 10 * i) << 16 | uint32_t(0x60 + 7 * i) << 8 | uint32_t(0x70 - 3 * i);
  return rec;
}

bool shoot_color(const std::string &folder, int palette, int hover_x, int hover_y,
                 const char *file) {
  orvex_color_t rec = color_record();
  FormCall call("Hlp_Color", [&] { dialogs()->OrvexSelColor(&rec); });
  if (call.form() == nullptr) return false;
  on_gui([&] {
    control<QListWidget>(call.form(), "LST_PALETTE")->setCurrentRow(palette);
    QWidget *pic = control<QWidget>(call.form(), "PIC_PALETTE");
    kx::pickers::test::mouse_move(pic, QPoint(hover_x, hover_y));
  });
  const bool ok = save(call.form(), folder, file);
  on_gui([&] { control<QPushButton>(call.form(), "BTN_CANCEL")->click(); });
  return ok;
}

bool shoot_font(const std::string &folder) {
  orvex_font_t rec{};
  rec.title = u"Font";
  rec.font.lfHeight = -28;
  rec.font.lfWeight = 700;
  rec.font.lfEscapement = 300;
  rec.font.lfCharSet = 1;
  FormCall call("Hlp_Font", [&] { dialogs()->OrvexSelFont(&rec); });
  if (call.form() == nullptr) return false;
  on_gui([&] {
    auto *names = control<QComboBox>(call.form(), "SEL_NAME");
    const int serif = names->findText(QStringLiteral("Liberation Serif"));
    if (serif >= 0) names->setCurrentIndex(serif);
    // Draw brings the turned sample into the panel's view by itself.
    control<QPushButton>(call.form(), "BTN_DRAW")->click();
  });
  const bool ok = save(call.form(), folder, "font_picker.png");
  on_gui([&] { control<QPushButton>(call.form(), "BTN_CANCEL")->click(); });
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string folder = argc > 1 ? argv[1] : "docs/images";
  QDir().mkpath(QString::fromStdString(folder));
  bool ok = shoot_color(folder, 0, 150, 90, "color_picker_hue1.png");
  ok &= shoot_color(folder, 18, 30, 50, "color_picker_japan.png");
  ok &= shoot_font(folder);
  OrvexShutdown();
  return ok ? 0 : 1;
}
