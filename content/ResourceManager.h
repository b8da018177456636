#pragma once

#include "core/SingletonComponent.h"

// The registry of loaded icons, environments and materials.
class ResourceManager : public SingletonComponent<ResourceManager> {
  public:
    // Moves the menu camera and doctor to the next pose every third call.
    void ChangeMainMenuScene();
};
