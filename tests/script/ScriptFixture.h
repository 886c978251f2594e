// Numbered keyword ids and fresh routing tables for one test, an engine with
// error logging on, and small helpers that write page data by hand.
#pragma once

#include "foundation/VZCComponent.h"
#include "pages/KeywordRegistry.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <string>

class ScriptFixture : public ::testing::Test {
protected:
    ScriptFixture() : m_Engine("LogErrors=1\r\nDeveloper=1\r\n") { NumberTypeIds(); }
    ~ScriptFixture() override { FreeTypeTables(); }

    std::string Log() const { return m_Engine.Program().Read("error.log"); }

    static std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

    EngineSetup m_Engine;
};
