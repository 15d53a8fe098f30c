#include "Documents.h"

bool AskSaveFirst()
{
    return true;
}
