#pragma once

#include <gtest/gtest.h>

#include "l10n/translations.h"

namespace orvanta::testing {

// A test whose texts are checked in both languages; English again afterwards.
class BothLanguagesTest : public ::testing::Test {
protected:
    void TearDown() override { useLanguage("en"); }
};

}  // namespace orvanta::testing
