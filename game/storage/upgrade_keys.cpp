/*
 * Deletes the boost keys by walking the All list, so a new boost key must be added there to be
 * forgotten with the others.
 */
#include "game/storage/upgrade_keys.h"

#include "engine/storage/preferences.h"

void UpgradeKeys::ForgetAll() {
  for (const char* key : All) Engine::Preferences::DeleteKey(key);
}
