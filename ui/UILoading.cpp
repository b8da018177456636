/*
 * Animates the loading text by a routine that keeps restarting itself and moves the bar by
 * tweening towards each new target that AddLoadingBar sets; FadeAnimation plays the closing
 * animation and then switches the object off.
 */
#include "ui/UILoading.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void UILoading::Start() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (loadingBar) loadingBar->SetValue(0.0f);
    StartRoutine(LoadingText());
}

void UILoading::AddLoadingBar(float value) {
    currValue += value;
    engine::Slider* bar = loadingBar.get();
    if (!bar) return;
    engine::Ref<engine::Slider> target(bar);
    // After a first step of 0.1 the sum is 0.1 and the target 0.2; a second 0.1 makes them 0.2 and
    // 0.3.
    world().Get<engine::TweenEngine>().To([target] { return target ? target->value() : 0.0f; },
                                          [target](float v) {
                                              if (target) target->SetValue(v);
                                          },
                                          currValue + value, kBarTween, *bar);
}

void UILoading::FadeAnimation() {
    StartRoutine(Close());
}

engine::Routine UILoading::Close() {
    if (anim) anim->Play("Close");
    co_await engine::WaitForSeconds(kCloseSeconds);
    object().SetActive(false);
}

engine::Routine UILoading::LoadingText() {
    static constexpr const char* kLines[] = {"LOADING", "LOADING.", "LOADING..", "LOADING..."};
    for (const char* line : kLines) {
        if (loading) loading->SetText(line);
        co_await engine::WaitForSeconds(kDotSeconds);
    }
    // One pass takes 4 x 0.75 = 3 seconds, then starts the next.
    StartRoutine(LoadingText());
}
