#include "velquin/operation/encoderscope/EncoderScopePageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate EncoderScopePageTemplate() { return BlankPageTemplate(IDD_ENCODER_SCOPE_PAGE); }
