#include "support/gui/GuiTest.h"
#include "view/qt/TGLPaintBox.h"

#include <QApplication>
#include <QMetaMethod>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

std::vector<GuiTestFactory>& guiTests() {
    static std::vector<GuiTestFactory> tests;
    return tests;
}

namespace {

int testFunctionCount(const QObject& test) {
    const QMetaObject* meta = test.metaObject();
    int count = 0;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QByteArray name = method.name();
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
            !name.startsWith("init") && !name.startsWith("cleanup") && !name.endsWith("_data"))
            ++count;
    }
    return count;
}

// Mesa unloads its driver when the display closes; LeakSanitizer then cannot name the driver's
// frames nor see the memory its globals still point to. Keeping it mapped lets the suppression
// file match it by name.
int pinDriver(dl_phdr_info* info, size_t, void*) {
    if (std::strstr(info->dlpi_name, "_dri.so") != nullptr)
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    TGLPaintBox::setDefaultSurfaceFormat();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    int status = guiTests().empty() ? 1 : 0;
    for (const GuiTestFactory& make : guiTests()) {
        const std::unique_ptr<QObject> test = make();
        if (testFunctionCount(*test) == 0) {
            std::fprintf(stderr, "%s has no test functions\n", test->metaObject()->className());
            status = 1;
            continue;
        }
        status |= QTest::qExec(test.get(), argc, argv);
    }
    dl_iterate_phdr(pinDriver, nullptr);
    return status;
}
