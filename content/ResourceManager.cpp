#include "content/ResourceManager.h"

void ResourceManager::ChangeMainMenuScene() {}
