// Everything the game calls of the kit.
#pragma once
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/handles.h"
#include "platform/hooks.h"
#include "platform/images.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/window.h"
