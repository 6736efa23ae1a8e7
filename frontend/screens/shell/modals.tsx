// The shell's modal forms, in drawing order (a later one lies above an earlier
// one): TradeForm, SellForm, PositionSellModal, SellHistoryModal,
// EvaluationModal. Each draws itself from `shell.modals` while its state is set;
// the trade screens add theirs here as they land.
import type { ReactNode } from "react";
import type { ShellModel } from "./shellModel";

export const MODALS: ReadonlyArray<(shell: ShellModel) => ReactNode> = [];
