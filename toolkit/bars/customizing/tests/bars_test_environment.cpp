/*
 * Registers, at static start-up, a test environment that creates a QApplication for these tests,
 * and a fresh input state for each test.
 */
#include "testsupport/qt_test_environment.h"
#include "testsupport/win/fresh_input_state.h"

#include <QApplication>

namespace {

[[maybe_unused]] auto* const environment =
    testsupport::AddQtTestEnvironment<QApplication>("toolkit_bars_customizing_tests");

[[maybe_unused]] const bool freshInputState = testsupport::AddFreshInputStatePerTest();

} // namespace
