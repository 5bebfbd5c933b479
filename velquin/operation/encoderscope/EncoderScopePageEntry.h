/*
 * Ties the encoder scope page to the program's page table: one constant gathers the page object,
 * its template builder, the function registering the amplitude window's resources, the tree slot
 * and the worker commands.
 */
#pragma once
// What the program's page table needs of the encoder scope page.

#include "velquin/operation/encoderscope/EncoderScopePage.h"
#include "velquin/operation/encoderscope/EncoderScopePageIds.h"
#include "velquin/operation/encoderscope/EncoderReads.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry EncoderScopePageEntry{&EncoderScopePageObject,
                                                 EncoderScopePageTemplate,
                                                 RegisterEncoderScopeResources,
                                                 {kEncoderScopeSlot, kEncoderScopeSlot},
                                                 EncoderScopeWorkerCommands};
