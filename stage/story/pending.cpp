// The story layer is not built yet; this keeps start-up linking.
#include "stage/story/story.h"

void LoadMessageFonts()
{
}
