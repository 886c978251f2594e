// The script interpreter on a loop of 100,000 iterations, each an assignment
// of an arithmetic expression over two variables, a comparison and a branch,
// beside the same loop in Lua 5.4: its variables as globals (looked up by
// name, as script variables are found through their scopes) and as locals.
#include "foundation/VZCBinaryStream.h"
#include "platform/testing.h"
#include "script/ScriptRuntime.h"
#include "script/VZCEventScript.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"
#include "tools/titlekit/ScriptAssembler.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The interpreter's script and the final check both use this count, but the Lua chunks spell out
// 100000, so the two must change together.
constexpr int kIterations = 100000;

// Reads a global record whose scope 0 holds x and y = 1, so each pass adds 1. It then reads an
// event script that sets x to 0 before its loop, so every timed run counts the full kIterations
// from scratch. Setup failures return before any timing.
void InterpreterLoop(benchmark::State& state) {
    platform::ResetForTesting();
    titlekit::script::Assembler assembler;
    const std::string globals =
        titlekit::script::TitleScriptRecord(assembler, "scope 0 { number x; number y = 1; } scope 1 { }");
    VZCBinaryStream globalStream(globals.data(), globals.size());
    if (!ReadGlobalScripts(globalStream)) {
        state.SkipWithError("the global scripts do not read");
        return;
    }
    const std::string bytes = titlekit::script::EventScriptRecord(
        assembler, "script on 4 { x = 0; while (x < " + std::to_string(kIterations) + ") { x = x + y; } }");
    VZCBinaryStream stream(bytes.data(), bytes.size());
    auto script = std::make_unique<VZCEventScript>();
    if (!script->Read(stream, nullptr)) {
        state.SkipWithError("the script does not read");
        return;
    }
    for (auto _ : state) {
        if (!script->Run(nullptr)) {
            state.SkipWithError("the script failed");
            return;
        }
    }
    // Checked once, after timing: x must equal kIterations, so a script that stopped early or
    // skipped its loop fails the benchmark here.
    const VZCVariable* x = VZCScopeList::FindVariable(1, -1, -1);
    if (x == nullptr || x->GetNumber(0) != kIterations)
        state.SkipWithError("the loop did not count to its end");
    ClearGlobalScripts();
}
BENCHMARK(InterpreterLoop)->Unit(benchmark::kMicrosecond);

// Compiles the chunk once and leaves the compiled function at the top of the stack for the whole
// run, so each iteration times only the call and not the parsing.
void LuaLoop(benchmark::State& state, const char* chunk) {
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    if (luaL_loadstring(lua, chunk) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    for (auto _ : state) {
        // lua_pcall pops the function it calls, so a copy is pushed each time to keep the original
        // for the next iteration.
        lua_pushvalue(lua, -1);
        if (lua_pcall(lua, 0, 1, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(lua, -1));
            break;
        }
        // Both chunks start from integer literals, so Lua 5.4 keeps x an integer and the returned
        // 100000 compares exactly.
        if (lua_tointeger(lua, -1) != kIterations)
            state.SkipWithError("the loop did not count to its end");
        lua_pop(lua, 1);
    }
    lua_close(lua);
}

void LuaGlobalsLoop(benchmark::State& state) {
    LuaLoop(state, "x = 0 y = 1 while x < 100000 do x = x + y end return x");
}
BENCHMARK(LuaGlobalsLoop)->Unit(benchmark::kMicrosecond);

void LuaLocalsLoop(benchmark::State& state) {
    LuaLoop(state, "local x, y = 0, 1 while x < 100000 do x = x + y end return x");
}
BENCHMARK(LuaLocalsLoop)->Unit(benchmark::kMicrosecond);

} // namespace
