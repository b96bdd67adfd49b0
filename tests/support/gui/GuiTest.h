#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Every QtTest class of the GUI test executable registers itself here; main runs them all and
// fails when a class has no test function (a test method that lost its `slots` never runs).
using GuiTestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<GuiTestFactory>& guiTests();

template <class T> struct RegisterGuiTest {
    RegisterGuiTest() {
        guiTests().push_back([] { return std::make_unique<T>(); });
    }
};
