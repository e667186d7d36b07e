// The document's calls of the script functions that fill its scratch records.
#include "Classes/data/player_doc.h"
#include "message_queue/thread_log.h"
#include "platform/engine/lua_engine.h"

bool player_doc::call_script_filler(const char* function) {
  engine::LuaEngine* lua = engine::ScriptEngineManager::instance()->getScriptEngine();
  if (!lua) {
    LOG_WARN("script function %s not called: no script engine yet", function);
    return false;
  }
  // A script that raises half-way must not leave half-filled records behind.
  const task_data_t task_before = task_data_tmp;
  const tmp_data_lua_t tmp_before = tmp_data_lua;
  if (lua->executeGlobalFunction(function) != 0) {  // the engine logged why
    task_data_tmp = task_before;
    tmp_data_lua = tmp_before;
    return false;
  }
  return true;
}

bool player_doc::script_get_task_data() { return call_script_filler("get_task_data"); }

bool player_doc::script_get_first_recharge() { return call_script_filler("get_first_recharge"); }
