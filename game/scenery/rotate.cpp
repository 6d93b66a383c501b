/*
 * Spins its object by an angle scaled with the frame time; with the default values a 0.1 s frame
 * turns it 9 degrees about y.
 */
#include "game/scenery/rotate.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/field_codec.h"

void RegisterRotate() {
  Engine::RegisterComponent<Rotate>("Rotate",
                                    {Engine::Field("axis", &Rotate::axis), Engine::Field("speed", &Rotate::speed)});
}

void Rotate::OnUpdate() { GetTransform().Rotate(axis * (speed * Engine::Time::DeltaTime())); }
