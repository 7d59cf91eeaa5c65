// The draw files record into the test trace through this; the state fields are filled here.
#pragma once
#include "platform/testing.h"

extern int DrawTraceOn;
void RecordDraw(const DrawTraceEntry* entry);
