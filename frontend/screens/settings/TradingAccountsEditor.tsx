// "Akun Trading": every account with its broker, capital and fees. Each change
// stores the new list with the settings derived from it (default account,
// total capital, default broker and fees).
import { Plus, Trash2 } from "lucide-react";
import {
  accountHasHistory,
  accountRemoval,
  defaultAccountOf,
  newTradingAccount,
  numberOfField,
  withAccounts,
} from "../../logic/accountEditing";
import { BROKER_FIRMS, brokerLabel } from "../../logic/catalogues";
import { newId, nowTimestamp } from "../../logic/ids";
import type { AccountType, JournalDocument, TradingAccount } from "../../logic/types";
import { useAppDialog } from "../dialog/AppDialogProvider";
import { useSectionHighlight } from "../onboarding/useSectionHighlight";
import { CardTitle } from "../widgets/CardTitle";
import { Switch } from "../widgets/Switch";

export interface TradingAccountsEditorProps {
  data: JournalDocument;
  replaceData(document: JournalDocument): void;
  focusToken: number;
}

const OTHER_BROKER = "Lainnya";
const KNOWN_BROKERS: ReadonlySet<string> = new Set(BROKER_FIRMS.map((firm) => firm.name));

export function TradingAccountsEditor({ data, replaceData, focusToken }: TradingAccountsEditorProps) {
  const dialog = useAppDialog();
  const target = useSectionHighlight<HTMLElement>(focusToken);
  const { accounts, settings } = data;
  const defaultId = defaultAccountOf(accounts, settings)?.id;

  const store = (next: TradingAccount[], nextSettings = settings) => replaceData(withAccounts(data, next, nextSettings));
  const edit = (account: TradingAccount, change: Partial<TradingAccount>) =>
    store(accounts.map((current) => (current.id === account.id ? { ...account, ...change, updatedAt: nowTimestamp() } : current)));

  const remove = async (account: TradingAccount) => {
    switch (accountRemoval(data, account.id)) {
      case "LAST_ACCOUNT":
        await dialog.alert({
          title: "Akun Tidak Dapat Dihapus",
          message: "Minimal harus ada satu Akun Trading agar aplikasi tetap bisa membuat Trade dan Trading Plan.",
          kind: "warning",
        });
        return;
      case "DEFAULT_ACCOUNT":
        await dialog.alert({
          title: "Pilih Default Lain",
          message: "Akun default tidak bisa dihapus atau diarsipkan. Jadikan akun lain sebagai default terlebih dahulu.",
          kind: "warning",
        });
        return;
      case "ARCHIVE":
        if (
          await dialog.confirm({
            title: "Arsipkan Akun",
            message: `Akun ${account.name} sudah memiliki histori trade atau trading plan. Akun akan dibuat nonaktif agar histori tetap aman.`,
            kind: "warning",
            confirmLabel: "Arsipkan",
          })
        )
          edit(account, { active: false });
        return;
      case "DELETE":
        if (
          await dialog.confirm({
            title: "Hapus Akun",
            message: `Hapus akun ${account.name} secara permanen? Tindakan ini hanya aman karena akun belum memiliki histori.`,
            kind: "danger",
            confirmLabel: "Hapus",
          })
        )
          store(accounts.filter((current) => current.id !== account.id));
    }
  };

  return (
    <section ref={target.ref} className={`card full ${target.className}`}>
      <CardTitle title="Akun Trading" />
      <div className="account-list">
        {accounts.map((account) => (
          <AccountCard
            key={account.id}
            account={account}
            isDefault={account.id === defaultId}
            hasHistory={accountHasHistory(data, account.id)}
            onEdit={(change) => edit(account, change)}
            onMakeDefault={() => store(accounts, { ...settings, defaultAccountId: account.id })}
            onRemove={() => void remove(account)}
          />
        ))}
      </div>
      <div className="button-row account-add-row">
        <button type="button" onClick={() => store([...accounts, newTradingAccount(accounts.length, settings, newId(), nowTimestamp())])}>
          <Plus size={15} /> Tambah Akun
        </button>
      </div>
    </section>
  );
}

interface AccountCardProps {
  account: TradingAccount;
  isDefault: boolean;
  hasHistory: boolean;
  onEdit(change: Partial<TradingAccount>): void;
  onMakeDefault(): void;
  onRemove(): void;
}

function AccountCard({ account, isDefault, hasHistory, onEdit, onMakeDefault, onRemove }: AccountCardProps) {
  const otherBroker = !KNOWN_BROKERS.has(account.brokerName);
  const removeLabel = hasHistory ? "Arsipkan akun" : "Hapus akun";
  return (
    <article className="account-card" aria-label={account.name}>
      <div className="account-card-head">
        <div>
          <b>{account.name}</b>
          <small>
            {account.active ? "Aktif" : "Nonaktif"}
            {isDefault && " · Default"}
          </small>
        </div>
        <div className="account-card-controls">
          <button
            type="button"
            className={isDefault ? "account-default-btn active" : "account-default-btn"}
            disabled={isDefault}
            onClick={onMakeDefault}
          >
            Default
          </button>
          <Switch
            className="switch account-switch top"
            label={`Akun ${account.name} aktif`}
            checked={account.active}
            onChange={(active) => onEdit({ active })}
          />
          <button type="button" className="icon-btn danger account-remove-btn" title={removeLabel} aria-label={removeLabel} onClick={onRemove}>
            <Trash2 size={15} />
          </button>
        </div>
      </div>
      <div className="form-grid">
        <label>
          Nama akun
          <input value={account.name} placeholder="Contoh: Akun utama" onChange={(event) => onEdit({ name: event.target.value })} />
        </label>
        <label>
          Broker/Sekuritas
          <select
            value={otherBroker ? OTHER_BROKER : account.brokerName}
            onChange={(event) => onEdit({ brokerName: event.target.value === OTHER_BROKER ? "" : event.target.value })}
          >
            {BROKER_FIRMS.map((firm) => (
              <option key={firm.code} value={firm.name}>
                {brokerLabel(firm)}
              </option>
            ))}
            <option value={OTHER_BROKER}>Lainnya / belum ada di daftar</option>
          </select>
        </label>
        {otherBroker && (
          <label>
            Nama sekuritas
            <input
              value={account.brokerName}
              placeholder="Isi nama broker/sekuritas"
              onChange={(event) => onEdit({ brokerName: event.target.value })}
            />
          </label>
        )}
        <label>
          Jenis akun
          <select value={account.accountType} onChange={(event) => onEdit({ accountType: event.target.value as AccountType })}>
            <option value="REGULER">Reguler</option>
            <option value="SYARIAH">Syariah</option>
          </select>
        </label>
        <label>
          Label RDN (opsional)
          <input value={account.rdnLabel} placeholder="Contoh: RDN BCA" onChange={(event) => onEdit({ rdnLabel: event.target.value })} />
        </label>
        <NumberField label="Modal awal" value={account.initialCapital} onChange={(initialCapital) => onEdit({ initialCapital })} />
        <NumberField label="Fee BUY (%)" step={0.01} value={account.buyFeePct} onChange={(buyFeePct) => onEdit({ buyFeePct })} />
        <NumberField label="Fee SELL (%)" step={0.01} value={account.sellFeePct} onChange={(sellFeePct) => onEdit({ sellFeePct })} />
      </div>
      <label>
        Catatan akun
        <input
          value={account.notes}
          placeholder="Contoh: akun swing, akun syariah, rekening pasangan..."
          onChange={(event) => onEdit({ notes: event.target.value })}
        />
      </label>
    </article>
  );
}

function NumberField({ label, value, step, onChange }: { label: string; value: number; step?: number; onChange(value: number): void }) {
  return (
    <label>
      {label}
      <input type="number" min={0} step={step} value={value} onChange={(event) => onChange(numberOfField(event.target.value))} />
    </label>
  );
}
