// The stock picker of the BUY form and the trading plan editor: a text field
// with the stock master's best matches under it.
import { useEffect, useId, useMemo, useRef, useState, type FocusEvent, type KeyboardEvent } from "react";
import { formatDesStatus } from "../../logic/format";
import { searchStockMaster } from "../../logic/stockMaster";
import type { StockMasterEntry } from "../../logic/types";
import { isBlank } from "../../logic/values";

/** How long the list stays after the field loses focus, so a press on a suggestion still lands. */
const CLOSE_DELAY_MS = 120;

export interface StockAutocompleteProps {
  /** The text shown in the field. */
  value: string;
  stocks: readonly StockMasterEntry[];
  /** Every keystroke, with the field's whole text. */
  onQueryChange(text: string): void;
  onSelect(entry: StockMasterEntry): void;
  label?: string;
}

export function StockAutocomplete({
  value,
  stocks,
  onQueryChange,
  onSelect,
  label = "Kode / nama saham *",
}: StockAutocompleteProps) {
  const [open, setOpen] = useState(false);
  const closeTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const inputRef = useRef<HTMLInputElement>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const listId = useId();

  useEffect(() => () => clearTimeout(closeTimer.current), []);

  const shown = open && !isBlank(value);
  const results = useMemo(() => (shown ? searchStockMaster(stocks, value) : []), [shown, stocks, value]);

  const keepOpen = () => {
    clearTimeout(closeTimer.current);
    setOpen(true);
  };
  // Focus coming from outside opens the list; moving between the field and its suggestions keeps it as it is.
  const onFocus = (event: FocusEvent) => {
    clearTimeout(closeTimer.current);
    if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setOpen(true);
  };
  const closeSoon = () => {
    clearTimeout(closeTimer.current);
    closeTimer.current = setTimeout(() => setOpen(false), CLOSE_DELAY_MS);
  };
  const pick = (entry: StockMasterEntry) => {
    onSelect(entry);
    clearTimeout(closeTimer.current);
    setOpen(false);
    // After a keyboard pick the focus returns from the suggestion to the field.
    if (document.activeElement !== inputRef.current) inputRef.current?.focus();
  };

  // Arrow keys walk the suggestions; Enter or Space on one picks it (a button's own click).
  const suggestionButtons = () => [...(listRef.current?.querySelectorAll<HTMLButtonElement>("button") ?? [])];
  const moveFocus = (event: KeyboardEvent, step: number) => {
    const buttons = suggestionButtons();
    if (buttons.length === 0) return;
    event.preventDefault();
    const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
    if (at + step < 0) inputRef.current?.focus();
    else buttons[Math.min(buttons.length - 1, at + step)]?.focus();
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "ArrowDown") moveFocus(event, 1);
    else if (event.key === "ArrowUp") moveFocus(event, -1);
    else if (event.key === "Escape" && shown) {
      // The list closes; the modal around it stays.
      event.stopPropagation();
      setOpen(false);
      inputRef.current?.focus();
    }
  };

  return (
    <label className="stock-autocomplete" onFocus={onFocus} onBlur={closeSoon} onKeyDown={onKeyDown}>
      {label}
      <input
        ref={inputRef}
        value={value}
        placeholder="Ketik kode atau nama perusahaan..."
        autoComplete="off"
        role="combobox"
        aria-autocomplete="list"
        aria-expanded={shown}
        aria-controls={listId}
        onChange={(event) => {
          keepOpen();
          onQueryChange(event.target.value);
        }}
      />
      {shown &&
        (results.length > 0 ? (
          <div className="stock-results" id={listId} ref={listRef}>
            {results.map((entry, index) => (
              <button
                // An imported master may list a code twice.
                key={`${entry.code}:${index}`}
                type="button"
                tabIndex={-1}
                onMouseDown={(event) => {
                  // Picked before the field loses focus.
                  event.preventDefault();
                  pick(entry);
                }}
                onClick={(event) => {
                  // A pointer press was handled on mouse-down; this is Enter or Space.
                  if (event.detail === 0) pick(entry);
                }}
              >
                <span>
                  <b>{entry.code}</b> {entry.company}
                </span>
                <small className={String(entry.desStatus).toLowerCase()}>{formatDesStatus(entry.desStatus)}</small>
              </button>
            ))}
          </div>
        ) : (
          <span className="stock-no-result" id={listId}>
            Tidak ditemukan di master. Akan disimpan sebagai UNKNOWN.
          </span>
        ))}
    </label>
  );
}
