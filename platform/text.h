// Text in the default font.
#pragma once

void SetDefaultFontSize(int size);
void SetDefaultFontThickness(int thickness);
void SetDefaultFontStyle(int style);
