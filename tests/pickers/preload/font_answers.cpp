// Answers the font picker in place of a user, for a script test. The host preloads this library;
// when the window library creates its application object, a timer on that object's thread starts
// looking for font forms and answers each new one: the first with Liberation Serif, -24, Bold,
// Italic and OK, the second with Cancel, the third with OK as it stands.
#include <dlfcn.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

namespace {

void answer(QWidget *form, int n) {
  auto click = [form](const char *button) {
    if (auto *b = form->findChild<QPushButton *>(QLatin1String(button))) b->click();
  };
  if (n == 0) {
    auto *names = form->findChild<QComboBox *>(QStringLiteral("SEL_NAME"));
    names->setCurrentIndex(names->findText(QStringLiteral("Liberation Serif")));
    form->findChild<QSpinBox *>(QStringLiteral("NUM_HEIGHT"))->setValue(-24);
    form->findChild<QComboBox *>(QStringLiteral("SEL_WIDTH"))->setCurrentIndex(7);
    form->findChild<QCheckBox *>(QStringLiteral("CHK_ITALIC"))->setChecked(true);
    click("BTN_OK");
  } else if (n == 1) {
    click("BTN_CANCEL");
  } else {
    click("BTN_OK");
  }
}

// Runs on the thread that creates the application, inside its constructor.
void watch_application() {
  auto *timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer] {
    static int answered = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
      if (w->objectName() != QLatin1String("Hlp_Font") || !w->isVisible() ||
          w->property("answered").toBool())
        continue;
      w->setProperty("answered", true);
      answer(w, answered++);
    }
    if (answered >= 3) timer->deleteLater();  // the script's three forms are answered
  });
  timer->start(20);
}

__attribute__((constructor)) void start() {
  // The timer's code must stay mapped for as long as the application lives, which is longer
  // than the host keeps preloaded libraries.
  Dl_info self{};
  if (dladdr(reinterpret_cast<void *>(&start), &self) && self.dli_fname != nullptr)
    dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  qAddPreRoutine(watch_application);
}

}  // namespace
