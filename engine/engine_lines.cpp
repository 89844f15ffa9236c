// What makes the cached lines stale.
#include "engine/script_engine.h"

void ScriptEngine::InvalidateCaches() {
  m_lineCache.Invalidate();
  m_blockMap.ForgetReadShapes();
}

// Literals read the environment at tokenization when ExpandEnvStrings is on: switching it
// makes every cached line stale.
bool ScriptEngine::SetOption(const std::string& name, int value, int& previous) {
  int expandBefore = m_options.m_expandEnvStrings;
  if (!SetEngineOption(m_options, name, value, previous)) return false;
  if (m_options.m_expandEnvStrings != expandBefore) InvalidateCaches();
  return true;
}
